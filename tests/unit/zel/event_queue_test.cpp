/*
 * Checks the toolkit's event queue: posting, polling in order, the text form of an event and the
 * copy that a collecting parent receives. Polling takes the oldest event and makes it the current
 * one, which the zel_Event functions then read until another event is polled. Creating panels
 * posts nothing, so the counts below are just the events the tests make.
 */
#include "zel/event.h"

#include "zel/gadget.h"
#include "zel/panel.h"
#include "zel_fixture.h"

namespace {

using zeltest::ZelTest;

class EventQueueTest : public ZelTest {};

TEST_F(EventQueueTest, TextFormNamesKnownIdsAndUnknownOnes) {
    // Before anything is polled the readers answer with zeros and no source instead of failing.
    EXPECT_EQ(zel_EventText(), "Event: Unknown Event: 0 Data: 0 X: 0 Y: 0 Source: External Source");
    EXPECT_EQ(zel_EventID(), 0);
    EXPECT_EQ(zel_EventSource(), nullptr);
    EXPECT_EQ(zel_EventSourceName(), "");

    zel_TPanel *panel = zel_CreatePanel("pan_a", 0, 0, 10, 10, nullptr);
    struct Case {
        int id;
        zel_TGadget *source;
        int data, x, y;
        const char *text;
    };
    const Case cases[] = {
        {99, panel, -3, 4, -5, "Event: Unknown Event: 99 Data: -3 X: 4 Y: -5 Source: pan_a"},
        {EVENT_SETSCREEN, nullptr, 0, 0, 0, "Event: SetScreen Data: 0 X: 0 Y: 0 Source: External Source"},
        {EVENT_GADGETACTION, panel, 7, 0, 0, "Event: GadgetAction Data: 7 X: 0 Y: 0 Source: pan_a"},
        {EVENT_GADGETSELECT, panel, 0, 0, 2, "Event: GadgetSelect Data: 0 X: 0 Y: 2 Source: pan_a"},
        {EVENT_GADGETOPEN, panel, 1, 0, 0, "Event: GadgetOpen Data: 1 X: 0 Y: 0 Source: pan_a"},
        {EVENT_GADGETCLOSE, panel, 0, 0, 0, "Event: GadgetClose Data: 0 X: 0 Y: 0 Source: pan_a"},
        {EVENT_HIDE, panel, 0, 0, 0, "Event: Hide Data: 0 X: 0 Y: 0 Source: pan_a"},
        {EVENT_SHOW, panel, 0, 0, 0, "Event: Show Data: 0 X: 0 Y: 0 Source: pan_a"},
        {EVENT_MOUSEOVER, panel, 0, 3, 4, "Event: MouseOver Data: 0 X: 3 Y: 4 Source: pan_a"},
    };
    for (const Case &c : cases) {
        zel_TEvent::Create(c.id, c.source, c.data, c.x, c.y);
        // Each event is polled before the next is made, so the queue holds one at a time and the
        // readers below refer to this case.
        ASSERT_EQ(zel_PollEvent(), c.id);
        EXPECT_EQ(zel_EventText(), c.text);
        // Two names for one field: the selected row travels in y.
        EXPECT_EQ(zel_EventSelected(), zel_EventY());
    }
}

TEST_F(EventQueueTest, QueueIsFirstInFirstOutAndKeepsTheLastPolledEvent) {
    zel_TPanel *panel = zel_CreatePanel("pan_a", 0, 0, 10, 10, nullptr);
    zel_CreateEvent(EVENT_GADGETACTION, panel, 1, 0, 0);
    zel_CreateEvent(EVENT_GADGETSELECT, panel, 2, 0, 0);
    // A null event is dropped and takes no place, which is why the sizes start at 3 and not 4.
    zel_PostEvent(nullptr);
    zel_CreateEvent(EVENT_GADGETOPEN, panel, 3, 0, 0);
    std::vector<int> sizes, data;
    while (zel_EventQueueSize() > 0) {
        sizes.push_back(zel_EventQueueSize());
        zel_PollEvent();
        data.push_back(zel_EventData());
    }
    EXPECT_EQ(sizes, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(data, (std::vector<int>{1, 2, 3}));
    // An empty queue returns 0 but leaves the current event alone, so its id and source can still
    // be read.
    EXPECT_EQ(zel_PollEvent(), 0);
    EXPECT_EQ(zel_EventID(), EVENT_GADGETOPEN);
    EXPECT_EQ(zel_EventSource(), panel);
}

TEST_F(EventQueueTest, CreateEventReachesOnlyTheDirectParentThatCollects) {
    zel_TPanel *outer = zel_CreatePanel("pan_outer", 0, 0, 100, 100, nullptr);
    zel_TPanel *inner = zel_CreatePanel("pan_inner", 0, 0, 50, 50, outer);
    zel_TPanel *leaf = zel_CreatePanel("pan_leaf", 0, 0, 10, 10, inner);
    // Both levels collect, so an event passed further up than the direct parent would show in the
    // outer list.
    outer->SetChildEvents(1);
    inner->SetChildEvents(1);
    zel_CreateEvent(EVENT_GADGETACTION, leaf, 0, 0, 0);
    EXPECT_EQ(inner->gChildEvents.size(), 1u);
    EXPECT_TRUE(outer->gChildEvents.empty());
    // Create alone queues without telling the parent.
    zel_TEvent::Create(EVENT_GADGETACTION, leaf, 0, 0, 0);
    EXPECT_EQ(inner->gChildEvents.size(), 1u);
    // Turning collection off stops new entries but keeps the one already there.
    inner->SetChildEvents(0);
    zel_CreateEvent(EVENT_GADGETACTION, leaf, 0, 0, 0);
    EXPECT_EQ(inner->gChildEvents.size(), 1u);
    // The two sent through zel_CreateEvent and the one from Create are all queued; collecting
    // makes a copy for the parent and does not take the event out.
    EXPECT_EQ(zel_EventQueueSize(), 3);
}

} // namespace

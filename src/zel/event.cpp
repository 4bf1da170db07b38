/*
 * Keeps one process-wide queue of events and one current event, which the zel_Event accessors
 * read. zel_CreateEvent queues a new event and offers the same shared object to the source's
 * parent. zel_PollEvent moves the front of the queue into the current slot, so the accessors
 * describe the last event polled and change only with the next successful poll or a reset.
 */
#include "zel/event.h"

#include <deque>

#include "zel/gadget.h"

namespace {

std::deque<zel_EventRef> &Queue() {
    static std::deque<zel_EventRef> queue;
    return queue;
}

// Starts as a blank event, so before the first poll the accessors give zeros and a null source.
zel_EventRef &Current() {
    static zel_EventRef current = std::make_shared<zel_TEvent>();
    return current;
}

const char *EventName(int id) {
    switch (id) {
    case EVENT_SETSCREEN:
        return "SetScreen";
    case EVENT_GADGETACTION:
        return "GadgetAction";
    case EVENT_GADGETSELECT:
        return "GadgetSelect";
    case EVENT_GADGETOPEN:
        return "GadgetOpen";
    case EVENT_GADGETCLOSE:
        return "GadgetClose";
    case EVENT_HIDE:
        return "Hide";
    case EVENT_SHOW:
        return "Show";
    case EVENT_MOUSEOVER:
        return "MouseOver";
    default:
        return nullptr;
    }
}

} // namespace

std::string zel_TEvent::ToString() const {
    const char *name = EventName(gID);
    std::string text = "Event: ";
    // An id without a name keeps its number: 99 gives "Event: Unknown Event: 99 Data: ...".
    text += name ? std::string(name) : "Unknown Event: " + std::to_string(gID);
    text += " Data: " + std::to_string(gData);
    text += " X: " + std::to_string(gX);
    text += " Y: " + std::to_string(gY);
    text += " Source: ";
    text += gSource ? gSource->gName : std::string("External Source");
    return text;
}

zel_EventRef zel_TEvent::Create(int id, zel_TGadget *source, int data, int x, int y, zel_Object extra) {
    auto event = std::make_shared<zel_TEvent>();
    event->gID = id;
    event->gSource = source;
    event->gData = data;
    event->gX = x;
    event->gY = y;
    event->gExtra = std::move(extra);
    zel_PostEvent(event);
    return event;
}

int zel_CreateEvent(int id, zel_TGadget *source, int data, int x, int y, zel_Object extra) {
    zel_EventRef event = zel_TEvent::Create(id, source, data, x, y, std::move(extra));
    // The parent keeps the event only if its gHasChildEvents is 1; the queue has it either way.
    if (source && source->gParent)
        source->gParent->AddChildEvent(event);
    return 0;
}

int zel_PostEvent(const zel_EventRef &event) {
    if (event)
        Queue().push_back(event);
    return 0;
}

int zel_PollEvent() {
    auto &queue = Queue();
    // An empty queue leaves the current event as it was. Because 0 means empty, an event with gID
    // 0 would end a loop that polls until 0.
    if (queue.empty())
        return 0;
    Current() = queue.front();
    queue.pop_front();
    return Current()->gID;
}

int zel_EventQueueSize() {
    return static_cast<int>(Queue().size());
}

int zel_EventID() {
    return Current() ? Current()->gID : 0;
}
int zel_EventData() {
    return Current() ? Current()->gData : 0;
}
int zel_EventX() {
    return Current() ? Current()->gX : 0;
}
int zel_EventY() {
    return Current() ? Current()->gY : 0;
}
int zel_EventSelected() {
    return zel_EventY();
}
zel_TGadget *zel_EventSource() {
    return Current() ? Current()->gSource : nullptr;
}

std::string zel_EventSourceName() {
    zel_TGadget *source = zel_EventSource();
    return source ? source->gName : std::string();
}

const zel_Object &zel_EventExtra() {
    // Gives the fallback a lifetime beyond the call, since a reference is returned. Otherwise the
    // reference points into the current event, so copy the value if it must outlast the next poll.
    static const zel_Object none;
    return Current() ? Current()->gExtra : none;
}

std::string zel_EventText() {
    return Current() ? Current()->ToString() : std::string();
}

void zel_ResetEvents() {
    Queue().clear();
    Current() = std::make_shared<zel_TEvent>();
}

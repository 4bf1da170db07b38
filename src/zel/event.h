#pragma once
// GUI events: gadgets post them into one FIFO queue during the GUI frame; the game drains it
// with zel_PollEvent afterwards.
#include <any>
#include <memory>
#include <string>

class zel_TGadget;

// Anything that travels with an event or sits in a list row: a screen (zel_TScreen*), a panel
// (zel_TPanel*), a text (std::string), or whatever the game stored there. Empty = none.
using zel_Object = std::any;

class zel_TEvent;
using zel_EventRef = std::shared_ptr<zel_TEvent>;

enum zel_EventId {
    EVENT_SETSCREEN = 1,
    EVENT_GADGETACTION = 11,
    EVENT_GADGETSELECT = 12,
    EVENT_GADGETOPEN = 13,
    EVENT_GADGETCLOSE = 14,
    EVENT_HIDE = 15,
    EVENT_SHOW = 16,
    EVENT_MOUSEOVER = 21,
};

class zel_TEvent {
public:
    int gID = 0;
    zel_TGadget *gSource = nullptr;
    int gData = 0;
    int gX = 0;
    int gY = 0;
    zel_Object gExtra;

    virtual ~zel_TEvent() = default;
    virtual std::string ToString() const;

    // Makes the event and queues it; the source's parent is not told.
    static zel_EventRef Create(int id, zel_TGadget *source, int data, int x, int y, zel_Object extra = {});
};

// Queues the event and hands it to the source's direct parent (AddChildEvent).
int zel_CreateEvent(int id, zel_TGadget *source, int data, int x, int y, zel_Object extra = {});
int zel_PostEvent(const zel_EventRef &event);
int zel_PollEvent();
int zel_EventQueueSize();

int zel_EventID();
int zel_EventData();
int zel_EventX();
int zel_EventY();
int zel_EventSelected();
zel_TGadget *zel_EventSource();
std::string zel_EventSourceName();
const zel_Object &zel_EventExtra();
std::string zel_EventText();

// Empties the queue and resets the current event (toolkit start and tests).
void zel_ResetEvents();

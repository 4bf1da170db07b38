#pragma once
// The one GUI event pump: the front-end loop calls it once per pass and the race loop once per
// fixed step. Keyboard and joystick navigation may post a click first; then the GUI's event
// queue is emptied: a drop-down opening or closing plays the open sound and a click the click
// sound (each only while the effects channel is free), and every click and value change goes to
// the one row of its gadget (dispatch_rows.h). Every other event is dropped. Handlers run to
// completion inside the call, whole sessions and modal dialogs included.

// The GUI events of one pass or step. 0 lets the calling loop go on; non-zero ends it: after the
// exit button (the program ends; the events behind it stay queued) or when a row ended the
// session (the last such row of the drain decides).
int CheckZelInput();

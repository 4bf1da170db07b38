#pragma once
// The help viewer: the help page of the current screen in a modal panel over it, with a page
// counter, previous and next page, OK and the online help. Like the message box it runs a frame
// loop of its own and returns to the handler that opened it only once it has closed.

// Opens on the current screen's page ("CMESSAGE_NOHELP" when it has none) and closes on OK,
// Escape, a request to close the window (answered as Escape, so the game can still end), or any
// message box shown meanwhile. Returns 0.
int DoHelp();

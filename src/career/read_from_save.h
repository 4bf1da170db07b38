#pragma once
// The one way a screen that only shows the career's save reads it, so that another program
// holding the save (a backup tool, a second copy of the game) freezes it for one busy wait at
// most and never has it show the defaults of refused reads as the player's values.
#include <functional>
#include <string_view>

// Runs `read` (a screen filled from the save, or what an upload sends from it) inside one group
// of reads that takes the file's read lock first, with a read of its own: while another program
// holds the save's write lock, that read waits for it once, and `read` is not run at all, so the
// screen keeps what it shows and the player stays where he was. He is told once that `what`
// could not be read, unless a transaction of a caller's is open: the refusal fails it, and its
// owner tells. Once the lock is taken, no other program can take the file from under `read`.
// True when `read` ran and nothing it read was refused; with no file open it just runs.
// `read` shows no message box and makes no request that may take long: inside the group either
// would keep every other program out of the save meanwhile (TDatabase::AfterTransaction).
bool ReadFromSave(std::string_view what, const std::function<void()> &read);

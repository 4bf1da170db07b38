#pragma once
// The last steps of start-up and the program's regular end.
// The radio queue and the online module, then the check that the skin held every gadget the
// game reaches. Answers -1 to go on, else the exit status to end with.
int FinishStartup();
// Closes an online game left open when the front-end loop returned. Answers the exit status, 0.
int ShutDown();

#pragma once
// The start screen, as much of it as the front-end loop needs until the front end is built:
// the version label, the side panels closed, "screen_start" current.

int SetUpScreen_Start();

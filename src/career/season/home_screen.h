#pragma once
// The career's hub: every career screen, the loading of a career and every press of Play come
// back here.

// Shows the home screen of the open career, rebuilt from its save database.
void SetUpScreen_Home();

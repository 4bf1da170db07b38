#include "frontend/dialogs/help_page.h"

std::vector<std::string> THelpPage::l_page;

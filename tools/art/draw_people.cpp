#include "art_sets.h"
namespace art {
void MakePeople(const Out &) {}
} // namespace art

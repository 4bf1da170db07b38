#include "art_sets.h"
namespace art {
void MakeScenes(const Out &) {}
} // namespace art

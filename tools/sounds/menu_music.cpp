#include "sound_set.h"
namespace snd {
Sound menu_music() {
    return mono(Buffer(44100));
}
} // namespace snd

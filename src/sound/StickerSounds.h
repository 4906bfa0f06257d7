#pragma once
// The sounds of stickers coming to life: an animal's call when it is pressed (its pitch varied
// a little, so that a pressed dog never sounds quite the same twice), a pop when a sticker is
// placed from its button, and a soft puff when one is deleted.
#include <string>

#include "platform/audio/AudioPlayer.h"

namespace app {

/// The clip of an animal variant's call by its spriteId ("audio/animal-dog.ogg"), or empty
/// when no call is shipped for that animal.
std::string AnimalCallClip(const std::string& spriteId);

/// Plays the animal's call; null when it has none (the caller then clicks as for any sticker).
AudioPlayer* PlayAnimalCall(const std::string& spriteId);
AudioPlayer* PlayPlaceSound();
AudioPlayer* PlayDeleteSound();

}  // namespace app

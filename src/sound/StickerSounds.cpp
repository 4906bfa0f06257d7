/*
 * Maps sticker ids to clip paths and plays them as one-shot effects through the current
 * SoundManager. The three players share PlayClip and differ only in the path and pitch offset they
 * pass, so a missing manager reaches the caller as null, just as a missing call does.
 */
#include "sound/StickerSounds.h"

#include <map>

#include "sound/SoundManager.h"

namespace app {
namespace {

AudioPlayer* PlayClip(const std::string& path, float pitchOffset) {
    // The empty path that AnimalCallClip gives for an animal without a call stops here, before a
    // clip is loaded.
    if (path.empty() || !SoundManager::Instance) return nullptr;
    return SoundManager::Instance->SetAndPlaySound(AudioClip::Load(path), Vec3(), pitchOffset, 0,
                                                   0);
}

}  // namespace

std::string AnimalCallClip(const std::string& spriteId) {
    // The animals of the catalogue by their variant ids; the ones left out have no call yet.
    static const std::map<std::string, std::string> calls = {
        {"🐕", "dog"},     {"🐩", "dog"},   {"🐶", "dog"},  {"puppy", "dog"},   {"🐈", "cat"},
        {"🐱", "cat"},     {"🐄", "cow"},   {"🐮", "cow"},  {"big-cow", "cow"}, {"🦆", "duck"},
        {"🐦", "bird"},    {"🐤", "bird"},  {"🐥", "bird"}, {"🕊", "bird"},   {"🐇", "rabbit"},
        {"🐰", "rabbit"},  {"🐑", "sheep"}, {"🐖", "pig"},  {"🐷", "pig"},       {"🐓", "rooster"},
        {"🐧", "penguin"}, {"🐠", "fish"},  {"🐟", "fish"},
    };
    auto it = calls.find(spriteId);
    // Several ids share one clip: both "🐩" and "puppy" give "audio/animal-dog.ogg".
    return it == calls.end() ? std::string() : "audio/animal-" + it->second + ".ogg";
}

AudioPlayer* PlayAnimalCall(const std::string& spriteId) {
    return PlayClip(AnimalCallClip(spriteId), 0.12f);
}

AudioPlayer* PlayPlaceSound() {
    return PlayClip("audio/pop.ogg", 0.08f);
}

AudioPlayer* PlayDeleteSound() {
    return PlayClip("audio/delete-puff.ogg", 0.05f);
}

}  // namespace app

// The level title's entrance sound.
#include "gamescene/overlays/TitleView.h"

#include "audio/AudioUtils.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::Game {

// Plays the title's start sound as a one-shot effect on request, and stays silent when there is no
// AudioUtils instance.
ENGINE_REGISTER_COMPONENT(TitleView);

void TitleView::PlayLightningSound() {
  if (Audio::AudioUtils* utils = Audio::AudioUtils::Instance())
    utils->PlayOneShotFxSound(startGameSound);
}

}  // namespace Zorvan::GuitarGame::Game

// The global audio pause, kept by the current mixer.
#include "engine/AudioListener.h"

#include "engine/AudioMixer.h"

namespace Engine {

bool AudioListener::Pause() { return AudioMixer::Current().ListenerPause(); }
void AudioListener::SetPause(bool paused) { AudioMixer::Current().SetListenerPause(paused); }

}  // namespace Engine

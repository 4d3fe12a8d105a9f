// SDL2 platform: real clock, window events, per-user data folder.

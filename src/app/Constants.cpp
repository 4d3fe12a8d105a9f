// Scene names, resource paths and configuration of the game.

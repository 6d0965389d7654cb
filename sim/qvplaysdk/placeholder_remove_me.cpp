// Replaced by the stand-in player.

"""Effect recipes and ABC tunes to sound files."""

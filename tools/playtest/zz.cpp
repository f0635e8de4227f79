// Replaced by the playtest commands.

#pragma once

/// Builds and cross-checks all of the game's content as it stands on disk, without starting the game, and logs what is
/// wrong under its file, line and field: each asset, the registry and what it lists, and what a run's scripts need of
/// each map and of the pools. Gives how many errors it logged.
int AuditContent();

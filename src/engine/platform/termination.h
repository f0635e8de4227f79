#pragma once

/// From now on SIGTERM and SIGINT only ask the game to quit, which it does between two steps, saving first.
void CatchTermination();
/// Whether one of them has come.
bool TerminationRequested();

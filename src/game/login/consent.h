#pragma once

/// Whether the player has agreed to the privacy notice. Until then nothing may be stored.
bool HasConsent();
/// Remembers the agreement, and saves it.
void GiveConsent();

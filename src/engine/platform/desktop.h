#pragma once

#include <string>

/// Lets `OpenLink` start the player's browser until the `Engine` goes. Only the real game calls this.
void AllowOpeningLinks();

/// Shows an http or https address in the browser, without waiting for it. False for any other address, when links are
/// not allowed, or when nothing could be started.
bool OpenLink(const std::string& url);

/// The full name of the system's user, or else the login name; empty when there is neither.
std::string SystemUserName();

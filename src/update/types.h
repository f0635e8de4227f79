/*
 * Declares the exported lookup, with C linkage so that its name stays plain.
 */
#pragma once

#include "update/members.h"

extern "C" [[gnu::visibility("default")]] TypeLookup GetType;

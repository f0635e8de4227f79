#pragma once

#include <nlohmann/json_fwd.hpp>

/// What a command found: the one JSON object that is printed. The count of errors is added to it last.
using Report = nlohmann::ordered_json;

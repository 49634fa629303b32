#pragma once
// The program's string resources by their identifiers (IDS_ABOUT, IDS_VERSION, ...).

#include <string>

// The string of resource `id`; empty for an unknown id.
std::string LoadResString(int id);

#pragma once
#include <string>
#include <vector>

// The stand-in's own directory, with a trailing separator.
std::string StandInDirectory();

// kivo --list-sets: a banner, then the set records (ListSets.cpp).
int RunListSets();

// kivo N [options]: report what was understood, record the run (RunGame.cpp).
int RunGame(const std::vector<std::string>& args);

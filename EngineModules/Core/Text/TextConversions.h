#pragma once
// The engine's words for switches and its plain number texts, as data files, console arguments and saved
// files write them. Unlike StringToValue<bool>, ParseBool is strict about case: only the spellings the
// data uses count as true.
#include <string>

// True for exactly "True", "true" or "1"; every other text ("TRUE" and "yes" included) is false.
bool ParseBool(const std::string& text);
// "true" or "false".
std::string BoolToString(bool value);
// "%d".
std::string IntToString(int value);
// "%f": six decimals, so values that differ only beyond them give the same text.
std::string FloatToString(float value);

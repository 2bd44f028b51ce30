#pragma once
// The settings file beside the module: read before the main window opens,
// written after it closes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hostapi/settings_record.h"

// The sum of the bytes before `checksum`, modulo 256.
uint32_t SettingsChecksum(const SettingsRecord& record);

// Fills `record` from the module's settings file, or with defaults; looks
// for the colour profile folder when no last file is known. Never fails.
void ReadSettings(SettingsRecord& record);
// Writes `record` (with a fresh checksum) to the module's settings file;
// a file that cannot be written is silently skipped.
void WriteSettings(SettingsRecord& record);

// The same with the settings file and the candidate colour profile folders
// named by the caller.
void ReadSettings(SettingsRecord& record, const std::string& file,
                  std::span<const std::string> profileFolders);
void WriteSettings(SettingsRecord& record, const std::string& file);

// The module's own path with its extension replaced by ".dat".
std::string SettingsFilePath();
// The colour profile folders in the order they are tried, each ending in '/':
// $VELMORA_PROFILE_FOLDER when set, then the usual places.
std::vector<std::string> ColorProfileFolders();

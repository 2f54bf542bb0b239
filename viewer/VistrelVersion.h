#pragma once
// The program's name and version, shown in the About box.
inline constexpr const char* kVistrelProgramName = "Vistrel";
inline constexpr const char* kVistrelVersion = "1.0";

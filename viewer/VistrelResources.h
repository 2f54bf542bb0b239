#pragma once
// The viewer's resources: document template string, menu, accelerators, prompts and dialogs.
// Registered once before the framework loads any.
void RegisterVistrelResources();

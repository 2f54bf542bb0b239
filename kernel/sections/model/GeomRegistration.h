#pragma once
// What a control module registers when it starts: the element types by short and display name
// and the section kinds with their parameter records. The viewer registers nothing.

// Once per module load, before any model is created or loaded.
void RegisterGeomClasses();
// Resets the class registry, registers the element types and the section kinds, and prepares
// the profiles' shared scratch strip.
void RegisterElementTypes();
void RegisterSectionKinds();

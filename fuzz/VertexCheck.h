#pragma once
// The one place where every vertex a model draws is looked at: the model-file fuzz target and the
// replay of its findings draw an opened model once and ask whether every vertex it sent was
// finite. The vertices are taken where they leave the kernel, at the GL vertex calls, so every
// section kind is covered without knowing how it keeps its mesh.
namespace vertex_check {

// Forgets what earlier draws sent.
void Begin();
// Called for every vertex sent to GL (3D; a 2D vertex has z = 0).
void Note(double x, double y, double z);
// Whether every vertex since Begin was finite, and how many there were.
bool AllFinite();
long long Count();

}  // namespace vertex_check

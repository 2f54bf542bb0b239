#pragma once
// The render-mode bits a draw pass is given (CDrawParams::SetRenderMode).
namespace render_bits {

inline constexpr int kSurface = 1;
inline constexpr int kOutline = 2;
inline constexpr int kWireFrame = 4;
inline constexpr int kMeshEdges = 8;

}  // namespace render_bits

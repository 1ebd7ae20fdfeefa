// Pakvue introduction scene for Eagle3D's library (Eagle mode).
// Pakvue copies these lines at the head of every scene file it writes, then appends the
// camera of the chosen view, the axes, the grid and the part's macro.
// The first include below declares Eagle3D's global settings and reads Eagle3D's macros,
// the second one your own; the axis labels use the font file "arial.ttf" that lies beside
// this scene (a copy of Liberation Sans).
#version 3.7;

#include "tools.inc"
#include "user.inc"

// Environment: Pakvue sets this switch after its HDRI box (no picture is needed).
#declare HDRIenvironment = no;

#if (HDRIenvironment)
  sky_sphere { pigment { gradient y color_map { [0 color rgb <0.92,0.92,0.88>] [0.5 color rgb <0.55,0.7,0.95>] [1 color rgb <0.2,0.35,0.8>] } } }
  light_source { <60, 150, -90> color rgb <1.0,0.97,0.9> }
  light_source { <-90, 70, -30> color rgb 0.45 shadowless }
  light_source { <0, -120, -40> color rgb 0.35 shadowless }
#else
  background { color rgb <0.78,0.82,0.9> }
  light_source { <40, 120, -60> color rgb 1 }
  light_source { <-60, 80, -20> color rgb 0.5 shadowless }
  light_source { <0, -120, -40> color rgb 0.4 shadowless }
#end

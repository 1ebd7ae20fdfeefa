// Pakvue introduction scene.
// Pakvue copies these lines at the head of every scene file it writes, then appends the
// camera of the chosen view, the axes, the grid and the component macro.
// The model macros come from the three include files below; the axis labels use the font
// file "arial.ttf" that lies beside this scene (a copy of Liberation Sans).
#version 3.7;

global_settings { assumed_gamma 1.0 max_trace_level 8 }

#include "colors.inc"
#include "textures.inc"
#include "metals.inc"
#include "golds.inc"

// Model macros
//Modifié par Pakvue: Ajout du chemin: /opt/pakvue/3D/
#include "/opt/pakvue/3D/tools.inc"
//Modifié par Pakvue: Ajout du chemin: /opt/pakvue/3D/
#include "/opt/pakvue/3D/user.inc"
//Modifié par Pakvue: Ajout du chemin: /opt/pakvue/3D/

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

// Pakvue Version 2.2
// Pakvue team - https://pakvue.example.org

// axe Y / Y axis
cylinder { <0, 0, 0>, <0, 30, 0>, 0.2 pigment {color <0,1,0>}}
text {  ttf "arial.ttf", "Y", 0.1, 0 pigment {color <0,1,0>} scale 2 rotate<90,0,0> translate <-2,28,0>}
// Vue de face ( selon Z )
camera { location <0,0,-100> look_at <0,0,0> angle 60}

#declare NbLigne = 10;
#declare CGrille = 2;
#declare Pas = 2.54 / CGrille;
#declare Max = NbLigne * CGrille;
#declare MaxCoupe = NbLigne * Pas;

// Balayage X / X grid 
#declare AxeCountX = - Pas * Max;
#while (AxeCountX < Max* Pas)
  cylinder { <0, 0, - Pas * Max> <0,0,Pas * Max> 0.05 pigment {color <0,0,0>} rotate <180,0,0> translate <AxeCountX,0,0> }
#declare AxeCountX = AxeCountX + Pas;
#end

// Balayage Z / Z grid
#declare AxeCountZ = - Pas * Max;
#while (AxeCountZ < Max* Pas)
  cylinder { <0, 0, - Pas * Max> <0,0,Pas * Max> 0.08  pigment {color <0,0,0>} rotate <0,90,180> translate <0,0,AxeCountZ> }
#declare AxeCountZ = AxeCountZ + Pas;
#end

// balayage vertical sur axe X / X grid
#declare AxeCount = - Pas * Max;
#while (AxeCount < Max* Pas)
 union { cylinder { <0,- Pas * Max,0> <0,Pas * Max,0> 0.08 }  rotate <0,0,0> translate <AxeCount,0,0> texture{pigment{White}}}
#declare AxeCount = AxeCount + Pas;
#end 

// Boitier: 0207/15
// Macro Povray: PKV_RES_0207_RINGE(
#macro Pakvue_Package()
object{PKV_RES_0207_RINGE("0207/15","4.7k",texture{pigment{Yellow}finish{phong 0.2}},texture{pigment{Violet*1.2}finish{phong 0.2}},texture{pigment{Red*0.7}finish{phong 0.2}},texture {T_Gold_5C finish{reflection 0.1}})}
#end

// Synthese
Pakvue_Package()

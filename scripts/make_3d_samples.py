#!/usr/bin/env python3
"""Writes the sample model macros (cd3d_modele.inc, tools.inc, user.inc) and the four sample
pack files into data/3D/, and with --thumbnails renders a small picture of every macro with
povray (PNG, and one .bmp, .gif, .jpg through imagemagick's convert); pictures that exist are
kept unless --all is given."""
import os, subprocess, sys, tempfile, concurrent.futures

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "3D")

# ------------------------------------------------------------------ shapes of the models
# Each shape gives the body of a macro (one object) from the parameter names it may use.

def smd(p, l=3.2, w=1.6, h=0.6, body="Gray20"):
    return (f"union {{ box {{ <{-l/2+0.4},0,{-w/2}> <{l/2-0.4},{h},{w/2}> pigment {{ {body} }} }}\n"
            f"    box {{ <{-l/2},0,{-w/2}> <{-l/2+0.4},{h},{w/2}> texture {{ Silver_Texture }} }}\n"
            f"    box {{ <{l/2-0.4},0,{-w/2}> <{l/2},{h},{w/2}> texture {{ Silver_Texture }} }} }}")

def axial(p, length=6.3, radius=1.25, pitch=10.16, color="rgb <0.85,0.75,0.55>"):
    bands = ""
    if "B1" in p:
        step = length / 6
        for i, b in enumerate(["B1", "B2", "B3", "B4"]):
            x = -length/2 + step*(i+1) + (step*0.6 if i == 3 else 0)
            bands += (f"    cylinder {{ <{x-0.3:.2f},0,0> <{x+0.3:.2f},0,0> {radius+0.02} texture {{ {b} }} }}\n")
    return (f"union {{ cylinder {{ <{-length/2},0,0> <{length/2},0,0> {radius} pigment {{ {color} }} }}\n{bands}"
            f"    cylinder {{ <{-pitch/2},0,0> <{pitch/2},0,0> 0.3 texture {{ Silver_Texture }} }}\n"
            f"    translate <0,{radius},0> }}")

def radial_cap(p, radius=2.5, height=7, color="rgb <0.1,0.2,0.6>"):
    return (f"union {{ cylinder {{ <0,0.5,0> <0,{height},0> {radius} pigment {{ {color} }} }}\n"
            f"    cylinder {{ <0,{height},0> <0,{height+0.05},0> {radius*0.8} texture {{ Silver_Texture }} }}\n"
            f"    cylinder {{ <-1.25,-3,0> <-1.25,0.5,0> 0.3 texture {{ Silver_Texture }} }}\n"
            f"    cylinder {{ <1.25,-3,0> <1.25,0.5,0> 0.3 texture {{ Silver_Texture }} }} }}")

def led(p, radius=2.5):
    return (f"union {{ cylinder {{ <0,H,0> <0,H+5.6,0> {radius} }}\n"
            f"    sphere {{ <0,H+5.6,0> {radius} }}\n"
            f"    cylinder {{ <0,H,0> <0,H+1,0> {radius+0.4} }}\n"
            f"    #if (H > 0) union {{ cylinder {{ <-1.27,0,0> <-1.27,H,0> 0.25 }} cylinder {{ <1.27,0,0> <1.27,H,0> 0.25 }} texture {{ Silver_Texture }} }} #end\n"
            f"    pigment {{ color C transmit T }} finish {{ phong 0.8 }}\n"
            f"  }}")

def dip(p, pins=8, body="Gray15"):
    n = pins // 2
    length = n * 2.54
    logo = ""
    if "L" in p:
        logo = ("    #if (strlen(L) > 0) text { ttf \"arial.ttf\" L 0.05 0 pigment { White } scale 2 "
                "rotate <90,0,0> translate <-2,3.56,-0.6> } #end\n")
    return (f"union {{ box {{ <{-length/2},0.5,-3.2> <{length/2},3.5,3.2> pigment {{ {body} }} }}\n{logo}"
            f"    #local I = 0;\n    #while (I < {n})\n"
            f"      box {{ <-0.25,-3,-3.9> <0.25,1.5,-3.6> texture {{ Silver_Texture }} translate <{-length/2+1.27}+I*2.54,0,0> }}\n"
            f"      box {{ <-0.25,-3,3.6> <0.25,1.5,3.9> texture {{ Silver_Texture }} translate <{-length/2+1.27}+I*2.54,0,0> }}\n"
            f"      #local I = I + 1;\n    #end\n  }}")

def socket(p, pins=8):
    n = pins // 2
    length = n * 2.54 + 1.5
    return (f"difference {{ box {{ <{-length/2},0,-4.5> <{length/2},3,4.5> }}\n"
            f"    box {{ <{-length/2+1.2},1,-2.2> <{length/2-1.2},3.1,2.2> }}\n"
            f"    pigment {{ rgb <0.1,0.1,0.1> }} }}")

def header(p, pins=2):
    jumper = ""
    if "J" in p:
        jumper = "    #if (J) box { <-0.2,2.8,-1.25> <2.74,8.5,1.25> pigment { rgb <0.05,0.05,0.05> } } #end\n"
    return (f"union {{ box {{ <-1.27,0,-1.27> <{(pins-1)*2.54+1.27},2.5,1.27> pigment {{ Gray10 }} }}\n"
            f"    #local I = 0;\n    #while (I < {pins})\n"
            f"      box {{ <-0.32,-3,-0.32> <0.32,8.5,0.32> texture {{ T_Gold_5C }} translate <I*2.54,0,0> }}\n"
            f"      #local I = I + 1;\n    #end\n{jumper}  }}")

def quartz(p):
    h = "H" if "H" in p else "10"
    return (f"union {{ intersection {{ box {{ <-5.5,0.5,-2.3> <5.5,{h},2.3> }}\n"
            f"        union {{ cylinder {{ <-3.2,0,0> <-3.2,{h}+1,0> 2.3 }} cylinder {{ <3.2,0,0> <3.2,{h}+1,0> 2.3 }}"
            f" box {{ <-3.2,0,-2.3> <3.2,{h}+1,2.3> }} }} }}\n"
            f"    texture {{ Silver_Texture }} }}")

def to92(p):
    return ("union { intersection { cylinder { <0,1,0> <0,6,0> 2.4 } box { <-2.5,0.9,-1.2> <2.5,6.1,2.5> } pigment { Gray15 } }\n"
            "    cylinder { <-1.27,-3,0> <-1.27,1,0> 0.22 texture { Silver_Texture } }\n"
            "    cylinder { <0,-3,0> <0,1,0> 0.22 texture { Silver_Texture } }\n"
            "    cylinder { <1.27,-3,0> <1.27,1,0> 0.22 texture { Silver_Texture } } }")

def sot23(p):
    return ("union { box { <-1.45,0.1,-0.65> <1.45,1.1,0.65> pigment { Gray15 } }\n"
            "    box { <-1.2,0,-1.2> <-0.7,0.2,-0.6> texture { Silver_Texture } }\n"
            "    box { <0.7,0,-1.2> <1.2,0.2,-0.6> texture { Silver_Texture } }\n"
            "    box { <-0.25,0,0.6> <0.25,0.2,1.2> texture { Silver_Texture } } }")

def electrolytic(p):
    return radial_cap(p, radius=4, height=11, color="rgb <0.1,0.1,0.35>")

# ------------------------------------------------------------------ the pack lines

SIGNATURES = {  # flags -> parameter names, in the order the arguments are written
}

def params(f):
    p = []
    if f.get("name"): p.append("N")
    if f.get("value"): p.append("V")
    if f.get("bands"): p += ["B1", "B2", "B3", "B4"]
    if f.get("led"): p = ["C", "T", "H"]
    if f.get("jumper"): p.append("J")
    if f.get("logo"): p.append("L")
    if f.get("quartz"): p.append("H")
    return p

# Field 8: Circadel's files set it on every line; Eagle3D's set it only on a part that has
# no macro (a solder jumper), which Pakvue then writes without a package.
def pack_line(pkg, macro, f, de, enfr, field8="1"):
    flds = ["0"] * 34
    flds[0] = pkg
    flds[1] = "1" if f.get("name") else "0"
    flds[2] = "1" if f.get("value") else "0"
    flds[3] = "1" if f.get("bands") else "0"
    flds[4] = "1" if f.get("smd") else "0"
    flds[5] = "1" if f.get("led") else "0"
    flds[6] = "1" if f.get("socket") else "0"
    flds[7] = "1" if f.get("quartz") else "0"
    flds[8] = field8
    flds[10] = f.get("socket", "0")
    flds[11] = f.get("sh", "0")
    flds[12] = f.get("sc", "0")
    flds[14] = f.get("ay", "0")
    flds[15], flds[16], flds[17] = f.get("off", ("0", "0", "0"))
    flds[19] = "1" if f.get("jumper") else "0"
    flds[20] = "1" if f.get("logo") else "0"
    flds[31] = macro + "("
    flds[32] = de
    flds[33] = enfr
    return ":".join(flds)

# (package, macro, shape, flags, comment DE, comment EN/FR)
# A Circadel package that has a footprint in data/empreinte bears that footprint's exact name,
# so that a pack line leads to its footprint; the others keep a name of their own.
CIRCADEL = [
    ("C1206", "CD3D_CMS_1206", smd, {"smd": 1}, "SMD Widerstand 1206", "Résistance CMS 1206"),
    ("R0805", "CD3D_CMS_0805", lambda p: smd(p, 2.0, 1.25, 0.5), {"smd": 1, "off": ("1.27", "0", "-2.54")}, "SMD 0805 versetzt", "CMS 0805 décalé"),
    ("RES_0207", "CD3D_RES_0207_NOM", axial, {"name": 1}, "Widerstand 0207", "Résistance 0207, nom seul"),
    ("RES_0207_V", "CD3D_RES_0207_VAL", axial, {"name": 1, "value": 1}, "Widerstand mit Wert", "Résistance 0207, nom et valeur"),
    ("RES_0207_B", "CD3D_RES_0207_BANDES", axial, {"name": 1, "value": 1, "bands": 1}, "Widerstand mit Farbringen", "Résistance 0207 à bandes de couleurs"),
    ("RES_0207_90", "CD3D_RES_0207_NOM", axial, {"name": 1, "ay": "90"}, "Widerstand gedreht", "Résistance 0207 tournée de 90°"),
    ("CAP_RAD_5", "CD3D_CAP_RADIAL", radial_cap, {"name": 1, "value": 1}, "Kondensator radial", "Condensateur radial"),
    ("LED5MM", "CD3D_LED_5MM", led, {"led": 1}, "LED 5 mm", "LED 5 mm"),
    ("LED_3MM", "CD3D_LED_3MM", lambda p: led(p, 1.5), {"name": 1, "led": 1}, "LED 3 mm", "LED 3 mm (le nom est remplacé par la couleur)"),
    ("DIL8", "CD3D_DIL8", dip, {"name": 1, "socket": "CD3D_SUPPORT_DIL8(", "sh": "30", "sc": "Support tulipe"}, "DIL8 auf Sockel", "Circuit DIL8 sur support"),
    ("DIL14", "CD3D_DIL14_LOGO", lambda p: dip(p, 14), {"logo": 1}, "DIL14 mit Logo", "Circuit DIL14 avec logo"),
    ("DIL16_NOM_LOGO", "CD3D_DIL16_NOM_LOGO", lambda p: dip(p, 16), {"name": 1, "logo": 1}, "DIL16 mit Logo", "Circuit DIL16, nom et logo"),
    ("BARRETTE_2", "CD3D_BARRETTE_2", header, {"jumper": 1}, "Stiftleiste mit Jumper", "Barrette 2 broches et cavalier"),
    ("BARRETTE_3", "CD3D_BARRETTE_3", lambda p: header(p, 3), {"name": 1, "jumper": 1}, "Stiftleiste 3", "Barrette 3 broches, nom et cavalier"),
    ("HC49", "CD3D_QUARTZ_HC49", quartz, {"quartz": 1}, "Quarz HC49", "Quartz HC49"),
    ("HC49", "CD3D_QUARTZ_HC49_NOM", quartz, {"name": 1, "quartz": 1}, "Quarz HC49 mit Name", "Quartz HC49, nom et hauteur"),
    ("TO92", "CD3D_TO92", to92, {}, "TO92", "Boîtier TO92"),
    ("TO92", "CD3D_TO92", to92, {"ay": "90"}, "TO92 gedreht", "TO92 tourné de 90°"),
    ("SOT23", "CD3D_SOT23", sot23, {"smd": 1, "off": ("0", "0.5", "0")}, "SOT23", "SOT23 surélevé"),
    ("ELCO_8", "CD3D_ELCO_8", electrolytic, {"value": 1}, "Elko", "Chimique, valeur seule"),
    ("C1206", "CD3D_CMS_1206", smd, {"smd": 1, "off": ("-2.54", "0", "2.54")}, "SMD 1206 versetzt", "CMS 1206 décalé en X et Z"),
    ("RES_0207_180", "CD3D_RES_0207_NOM", axial, {"name": 1, "ay": "180"}, "Widerstand 180", "Résistance 0207 tournée de 180°"),
    ("PINHD1X4", "CD3D_BARRETTE_4", lambda p: header(p, 4), {"jumper": 1}, "Stiftleiste 4 mit Jumper", "Barrette 4 broches et cavalier"),
]
CIRCADEL_SOCKETS = [("CD3D_SUPPORT_DIL8", lambda p: socket(p, 8))]

PERSO = [
    ("PERSO_CMS_2512", "CD3D_PERSO_CMS_2512", lambda p: smd(p, 6.3, 3.2, 0.7), {"smd": 1}, "SMD 2512", "Résistance CMS 2512"),
    ("PERSO_RES_0414", "CD3D_PERSO_RES_0414", lambda p: axial(p, 11, 2, 15.24), {"name": 1}, "Widerstand 0414", "Résistance 0414"),
    ("PERSO_RES_0414_B", "CD3D_PERSO_RES_0414_B", lambda p: axial(p, 11, 2, 15.24), {"name": 1, "value": 1, "bands": 1}, "Widerstand 0414 Ringe", "Résistance 0414 à bandes"),
    ("PERSO_LED_10", "CD3D_PERSO_LED_10", lambda p: led(p, 5), {"led": 1}, "LED 10 mm", "LED 10 mm"),
    ("DIL14", "CD3D_PERSO_DIL14", lambda p: dip(p, 14), {"socket": "CD3D_PERSO_SUPPORT_14(", "sh": "25"}, "DIL14 Sockel", "DIL14 sur support"),
    ("PERSO_CAVALIER", "CD3D_PERSO_CAVALIER", header, {"jumper": 1}, "Jumper", "Cavalier"),
    ("DIL8", "CD3D_PERSO_LOGO", lambda p: dip(p, 8), {"logo": 1}, "Logo", "Logo sur DIL8"),
    ("HC49", "CD3D_PERSO_QUARTZ", quartz, {"quartz": 1, "off": ("2.54", "0", "0")}, "Quarz", "Quartz décalé"),
    ("PERSO_CAP", "CD3D_PERSO_CAP", radial_cap, {"name": 1, "value": 1, "ay": "90"}, "Kondensator", "Condensateur tourné"),
    ("TO92", "CD3D_PERSO_TO92", to92, {}, "TO92", "TO92 sans option"),
    ("PERSO_CMS_2010", "CD3D_PERSO_CMS_2512", lambda p: smd(p, 6.3, 3.2, 0.7), {"smd": 1, "off": ("0", "0", "1.27")}, "SMD 2010", "CMS 2010 (même modèle)"),
    ("PERSO_RES_0411", "CD3D_PERSO_RES_0414", lambda p: axial(p, 11, 2, 15.24), {"name": 1, "ay": "270"}, "Widerstand 0411", "Résistance 0411 tournée"),
    ("PERSO_RES_0411_B", "CD3D_PERSO_RES_0414_B", lambda p: axial(p, 11, 2, 15.24), {"name": 1, "value": 1, "bands": 1, "ay": "90"}, "Ringe", "Résistance 0411 à bandes, tournée"),
    ("PERSO_LED_8", "CD3D_PERSO_LED_10", lambda p: led(p, 5), {"led": 1, "off": ("2.54", "0", "0")}, "LED 8 mm", "LED 8 mm décalée"),
    ("DIL14", "CD3D_PERSO_DIL14", lambda p: dip(p, 14), {"socket": "CD3D_PERSO_SUPPORT_14(", "sh": "35", "ay": "90"}, "DIL14 Sockel", "DIL14 sur support, tourné"),
    ("PERSO_CAVALIER_B", "CD3D_PERSO_CAVALIER", header, {"jumper": 1, "ay": "90"}, "Jumper", "Cavalier tourné"),
    ("HC49", "CD3D_PERSO_QUARTZ", quartz, {"quartz": 1}, "Quarz", "Quartz"),
    ("DIL8", "CD3D_PERSO_LOGO", lambda p: dip(p, 8), {"logo": 1, "off": ("0", "0", "-2.54")}, "Logo", "Logo décalé"),
]
PERSO_SOCKETS = [("CD3D_PERSO_SUPPORT_14", lambda p: socket(p, 14))]

EAGLE_TOOLS = [
    ("R1206;R1206W", "PKV_SMD_1206", smd, {"smd": 1}, "SMD Widerstand", "SMD resistor 1206"),
    ("0207/10;0207/12", "PKV_RES_0207", axial, {"name": 1}, "Widerstand", "Resistor 0207"),
    ("0207/7", "PKV_RES_0207_NV", axial, {"name": 1, "value": 1}, "Widerstand mit Wert", "Resistor with value"),
    ("0207/15", "PKV_RES_0207_RINGE", axial, {"name": 1, "value": 1, "bands": 1}, "Widerstand Farbringe", "Resistor with colour bands"),
    ("0207/10V", "PKV_RES_0207", axial, {"name": 1, "ay": "90"}, "Widerstand stehend", "Resistor turned by 90"),
    ("E2,5-6", "PKV_ELKO_6", radial_cap, {"name": 1, "value": 1}, "Elko", "Electrolytic capacitor"),
    ("LED5MM", "PKV_LED_5", led, {"led": 1}, "LED 5mm", "LED 5mm"),
    ("DIL08;DIP08", "PKV_DIL8", dip, {"name": 1, "socket": "PKV_SOCKEL_DIL8(", "sh": "30", "sc": "socket"}, "DIL8 Sockel", "DIL8 on socket"),
    ("DIL14L", "PKV_DIL14_LOGO", lambda p: dip(p, 14), {"name": 1, "logo": 1}, "DIL14 Logo", "DIL14 with logo"),
    ("JP1", "PKV_JUMPER_2", header, {"jumper": 1}, "Jumper", "Pin header with shunt"),
    ("HC49/S", "PKV_QUARZ", quartz, {"quartz": 1}, "Quarz", "Crystal HC49"),
    ("TO92", "PKV_TO92", to92, {"off": ("0", "0", "1.27")}, "TO92 versetzt", "TO92 with offset"),
    ("R0805;R0805W", "PKV_SMD_1206", smd, {"smd": 1, "off": ("1.27", "0", "0")}, "SMD 0805", "SMD 0805 (same model)"),
    ("0207/5", "PKV_RES_0207", axial, {"name": 1, "ay": "180"}, "Widerstand", "Resistor turned by 180"),
    ("0207/2V", "PKV_RES_0207_RINGE", axial, {"name": 1, "value": 1, "bands": 1, "ay": "90"}, "Farbringe", "Banded resistor turned"),
    ("E2,5-5;E2,5-7", "PKV_ELKO_6", radial_cap, {"name": 1, "value": 1, "off": ("0", "0", "2.54")}, "Elko", "Electrolytic, offset"),
    ("LED3MM", "PKV_LED_5", led, {"led": 1, "ay": "90"}, "LED 3mm", "LED 3mm turned"),
    ("DIL14;DIP14", "PKV_DIL14_LOGO", lambda p: dip(p, 14), {"name": 1, "logo": 1, "ay": "90"}, "DIL14", "DIL14 turned, logo"),
    ("JP2", "PKV_JUMPER_2", header, {"jumper": 1, "off": ("-1.27", "0", "0")}, "Jumper", "Shunt, offset"),
    ("HC49U", "PKV_QUARZ", quartz, {"quartz": 1, "ay": "90"}, "Quarz", "Crystal HC49U turned"),
    ("TO92-EBC", "PKV_TO92", to92, {}, "TO92", "TO92"),
]
EAGLE_TOOLS_SOCKETS = [("PKV_SOCKEL_DIL8", lambda p: socket(p, 8))]

EAGLE_USER = [
    ("MY_SOT23", "USR_SOT23", sot23, {"smd": 1}, "SOT23", "My SOT23"),
    ("MY_R0414", "USR_R0414", lambda p: axial(p, 11, 2, 15.24), {"name": 1}, "Widerstand", "My resistor"),
    ("MY_R0414_B", "USR_R0414_BANDS", lambda p: axial(p, 11, 2, 15.24), {"name": 1, "value": 1, "bands": 1}, "Farbringe", "My banded resistor"),
    ("MY_LED3", "USR_LED_3", lambda p: led(p, 1.5), {"led": 1}, "LED", "My LED 3mm"),
    ("MY_DIL16", "USR_DIL16", lambda p: dip(p, 16), {"socket": "USR_SOCKET_16(", "sh": "40"}, "Sockel", "DIL16 on socket"),
    ("MY_JP3", "USR_JUMPER_3", lambda p: header(p, 3), {"name": 1, "jumper": 1}, "Jumper", "3 pin header, shunt"),
    ("MY_LOGO", "USR_LOGO_8", lambda p: dip(p, 8), {"logo": 1}, "Logo", "DIL8 with logo"),
    ("MY_XTAL", "USR_XTAL", quartz, {"name": 1, "quartz": 1}, "Quarz", "Crystal, name and height"),
    ("MY_TO92_90", "USR_TO92", to92, {"ay": "90", "off": ("1.27", "0", "0")}, "TO92", "TO92 turned, offset"),
    ("MY_CAP;MY_CAP_B", "USR_CAP", radial_cap, {"name": 1, "value": 1}, "Kondensator", "My capacitor, name and value"),
    ("MY_SOT23_B", "USR_SOT23", sot23, {"smd": 1, "ay": "90"}, "SOT23", "My SOT23 turned"),
    ("MY_R0411;MY_R0411V", "USR_R0414", lambda p: axial(p, 11, 2, 15.24), {"name": 1, "ay": "90"}, "Widerstand", "My resistor turned"),
    ("MY_R0411_B", "USR_R0414_BANDS", lambda p: axial(p, 11, 2, 15.24), {"name": 1, "value": 1, "bands": 1, "off": ("0", "0", "2.54")}, "Farbringe", "Banded, offset"),
    ("MY_LED3_B", "USR_LED_3", lambda p: led(p, 1.5), {"led": 1, "off": ("2.54", "0", "0")}, "LED", "LED offset"),
    ("MY_DIL16_B", "USR_DIL16", lambda p: dip(p, 16), {"socket": "USR_SOCKET_16(", "sh": "30", "ay": "90"}, "Sockel", "DIL16 on socket, turned"),
    ("MY_JP3_B", "USR_JUMPER_3", lambda p: header(p, 3), {"name": 1, "jumper": 1, "ay": "180"}, "Jumper", "3 pin header turned"),
    ("MY_LOGO_B", "USR_LOGO_8", lambda p: dip(p, 8), {"logo": 1, "ay": "90"}, "Logo", "Logo turned"),
    ("MY_XTAL_B", "USR_XTAL", quartz, {"name": 1, "quartz": 1, "off": ("0", "0", "-2.54")}, "Quarz", "Crystal offset"),
    ("MY_TO92", "USR_TO92", to92, {}, "TO92", "TO92"),
]
EAGLE_USER_SOCKETS = [("USR_SOCKET_16", lambda p: socket(p, 16))]

def macro_text(name, shape, plist):
    return f"#macro {name}({', '.join(plist)})\n  {shape(plist)}\n#end\n"

def include_file(title, entries, sockets):
    out = [f"// {title}", "// Sample model macros of Pakvue: one object per macro, the arguments",
           "// being those that the pack line's flags produce.", ""]
    seen = set()
    for pkg, macro, shape, f, de, en in entries:
        if macro in seen: continue
        seen.add(macro)
        out.append(macro_text(macro, shape, params(f)))
    for macro, shape in sockets:
        out.append(macro_text(macro, shape, []))
    return "\n".join(out)

def pack_file(header, entries, extra=(), field8="1"):
    lines = [f"// {h}" for h in header] + [""]
    for i, (pkg, macro, shape, f, de, en) in enumerate(entries):
        if i and i % 8 == 0:
            lines.append("// ---- more packages")
        lines.append(pack_line(pkg, macro, f, de, en, field8))
    lines += list(extra)
    return "\r\n".join(lines) + "\r\n"

def write(name, text, crlf=False):
    with open(os.path.join(OUT, name), "wb") as fh:
        fh.write(text.encode("cp1252"))

def all_macros():
    res = []
    for group, sockets in ((CIRCADEL, CIRCADEL_SOCKETS), (PERSO, PERSO_SOCKETS),
                           (EAGLE_TOOLS, EAGLE_TOOLS_SOCKETS), (EAGLE_USER, EAGLE_USER_SOCKETS)):
        seen = set()
        for pkg, macro, shape, f, de, en in group:
            if macro not in seen:
                seen.add(macro); res.append((macro, params(f)))
        for macro, shape in sockets:
            res.append((macro, []))
    return res

SAMPLE_ARGS = {"N": '"R1"', "V": '"4.7k"', "B1": "texture{pigment{Yellow}}", "B2": "texture{pigment{Violet*1.2}}",
               "B3": "texture{pigment{Red*0.7}}", "B4": "texture {T_Gold_5C}", "C": "rgb<1,0,0>", "T": "0.5",
               "H": "3", "J": "1", "L": '"ST"'}

def thumbnails():
    intro = open(os.path.join(OUT, "Pakvue_Introduction.pov"), encoding="cp1252").read()
    tmp = tempfile.mkdtemp()
    jobs = []
    for macro, plist in all_macros():
        if "--all" not in sys.argv and any(
                os.path.exists(os.path.join(OUT, macro + "." + e)) for e in ("png", "bmp", "gif", "jpg")):
            continue  # keep the committed picture
        args = ",".join(SAMPLE_ARGS[p] if not (p == "H" and "C" not in plist) else "10" for p in plist)
        scene = intro + ("\ncamera { location <0,22,-24> look_at <0,2,0> angle 45 }\n"
                         f"object {{ {macro}({args}) }}\n")
        path = os.path.join(tmp, macro + ".pov")
        open(path, "w", encoding="cp1252").write(scene)
        jobs.append((macro, path))
    def render(job):
        macro, path = job
        png = os.path.join(OUT, macro + ".png")
        r = subprocess.run(["povray", "-D", "+W160", "+H120", "+A0.3", "+L" + OUT, "+I" + path, "+O" + png],
                           capture_output=True, text=True)
        if r.returncode != 0:
            print(r.stderr[-2000:]); raise SystemExit(macro)
        return macro
    with concurrent.futures.ThreadPoolExecutor(8) as ex:
        for m in ex.map(render, jobs): print("rendered", m)
    # One picture of each other kind, to show the order in which the extensions are tried.
    for macro, ext in (("CD3D_CMS_1206", "bmp"), ("PKV_LED_5", "gif"), ("USR_SOT23", "jpg")):
        png = os.path.join(OUT, macro + ".png")
        if not os.path.exists(png): continue
        subprocess.run(["convert", png, os.path.join(OUT, macro + "." + ext)], check=True)
        os.remove(png)

def main():
    write("cd3d_modele.inc", include_file("cd3d_modele.inc: Circadel models", CIRCADEL + PERSO, CIRCADEL_SOCKETS + PERSO_SOCKETS))
    write("tools.inc", include_file("tools.inc: Eagle models", EAGLE_TOOLS, EAGLE_TOOLS_SOCKETS))
    write("user.inc", include_file("user.inc: the user's own Eagle models", EAGLE_USER, EAGLE_USER_SOCKETS))
    write("cd3d_pack.dat", pack_file(["Circadel pack file: one line per package.",
                                      "Fields separated by ':' (see the line editor for their meaning)."], CIRCADEL))
    write("cd3d_packperso.dat", pack_file(["Circadel user pack file: your own packages.",
                                           "The last two lines are wrong on purpose: one is too short, one holds a bad number."],
                                          PERSO, ["PERSO_COURTE:1:0:0:CD3D_PERSO_CMS_2512(",
                                                  pack_line("PERSO_MAUVAIS", "CD3D_PERSO_CMS_2512", {"off": ("1,2,3", "0", "0")}, "Falsch", "Nombre incorrect")]))
    write("3dpack.dat", pack_file(["Eagle3D pack file (sample).", "Field 0 may list several packages separated by ';'."], EAGLE_TOOLS, field8="0"))
    write("3dusrpac.dat", pack_file(["Eagle3D user pack file (sample)."], EAGLE_USER, field8="0"))
    if "--thumbnails" in sys.argv:
        thumbnails()

main()

# Writes examples/patches/*.maxpat in the help patches' layout (a staircase of message boxes, the
# object, a route, its displays), box widths from `kelvane-docs measure`. Run from the top folder
# after building dev: python3 tools/kelvane-docs/example_patches.py
import json, subprocess, sys
import math
def bw(t): return int(subprocess.check_output(["build/dev/bin/kelvane-docs","measure",t]))
def tw(t): return bw(t) - 10
def app(): return {"major": 8, "minor": 6, "revision": 0, "architecture": "x64", "modernui": 1}
def patch(path, title, rows, obj, outlets, displays, footer=None):
    boxes=[]; lines=[]; n=[0]
    def add(mc, text, r, ins, outs):
        n[0]+=1; i="obj-%d"%n[0]
        b={"id":i,"maxclass":mc,"numinlets":ins,"numoutlets":outs,"patching_rect":r}
        if text or mc!="message": b["text"]=text
        if outs: b["outlettype"]=["","bang"] if mc in("number","flonum") else [""]*outs
        boxes.append({"box":b}); return i
    def comment(t,x,y): return add("comment",t,[x,y,math.ceil(tw(t))+12,22],1,0)
    y=10; comment(title,20,y); y+=34; clicked=[]
    for k,(t,note) in enumerate(rows):
        x=20+10*k; w=bw(t); clicked.append(add("message",t,[x,y,w,22],2,1))
        if note: comment(note,x+w+10,y)
        y+=30
    oy=y+8; o=add("newobj",obj,[20,oy,bw(obj),22],1,outlets)
    for c in clicked: lines.append((c,0,o,0))
    ry=oy+40; sels=[d[0] for d in displays]; rt="route "+" ".join(sels)
    kinds=[d[2] for d in displays]+["message"]; labels=[d[1] for d in displays]+["attach, detach, errors"]
    nn=len(sels); sp=70 if any(k!="message" for k in kinds[:-1]) else 14
    rw=max(bw(rt), sp*nn+7); step=(rw-7)/nn
    ext=lambda k: (190 if k==nn else 120)-7 if kinds[k]=="message" else 0
    lw=lambda t: math.ceil(tw(t))+12
    rx=max(20, max(20+lw(labels[k])+6+ext(k)-step*k for k in range(nn+1)))
    r=add("newobj",rt,[rx,ry,rw,22],2,nn+1)
    for i in range(outlets): lines.append((o,i,r,0))
    for k in range(nn+1):
        ox=rx+k*step; dy=ry+40+28*k
        if kinds[k]=="message":
            w=190 if k==nn else 120; x=ox+7-w; d=add("message","",[x,dy,w,22],2,1); lines.append((r,k,d,1))
        else:
            x=ox; w=64; d=add(kinds[k],"",[x,dy,w,22],1,2); lines.append((r,k,d,0))
        comment(labels[k], x-6-lw(labels[k]), dy)
    bottom=ry+40+28*nn+22
    if footer: comment(footer,20,bottom+16); bottom+=38
    doc={"patcher":{"fileversion":1,"appversion":app(),"classnamespace":"box","rect":[100,100,800,bottom+20],
        "boxes":boxes,"lines":[{"patchline":{"source":[a,b],"destination":[c,d]}} for a,b,c,d in lines]}}
    open(path,"w").write(json.dumps(doc,indent=1)+"\n")
D="examples/patches/"
patch(D+"dc_motor_velocity.maxpat","A DC motor: pick a velocity; the motor ramps to it at the acceleration set.",
  [("setAcceleration 5","how fast the velocity changes"),("start","velocity updates flow from here"),
   ("setTargetVelocity 0.5","half speed forward"),("setTargetVelocity -0.5","half speed backward"),
   ("setTargetVelocity 0","stop the motor"),("stop","no more updates")],
  "KelvaneDCMotor",2,[("velocityUpdate","velocityUpdate","flonum"),("backEMFChange","backEMFChange","flonum"),
   ("brakingStrengthChange","brakingStrengthChange","flonum")])
patch(D+"lcd_hello.maxpat","A graphic display: clear it, frame it, write a line of text.",
  [("setBacklight 1","full backlight"),("clear","blank the screen"),("drawRect 0 0 127 63 0 0","a frame"),
   ("writeText LCD_FONT_6x8 10 28 Hello","a line of text"),("flush","show what was drawn"),("getBacklight","read the backlight back")],
  "KelvaneLCD",1,[("backlight","backlight","flonum")],
  "Drawing is flushed to the screen after each call unless setAutoFlush 0. The screen is on the device: a patch cannot show it.")
patch(D+"temperature_to_console.maxpat","A temperature sensor reporting twice a second, its readings shown below.",
  [("setDataInterval 500","twice a second"),("start","temperature events flow"),("stop","no more events"),
   ("getTemperature","ask once")],
  "KelvaneTemperatureSensor",2,[("temperatureChange","temperatureChange (event)","flonum"),("temperature","temperature","flonum")])

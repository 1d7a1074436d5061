{
	"patcher": {
		"appversion": {
			"architecture": "x64",
			"major": 8,
			"minor": 6,
			"modernui": 1,
			"revision": 0
		},
		"boxes": [
			{
				"box": {
					"id": "obj-1",
					"maxclass": "comment",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						20.0,
						10.0,
						749.0,
						22.0
					],
					"text": "Kelvane: objects for the channels of Kelvane devices. Click a name to open the object's help patch; hover over it for what the object does."
				}
			},
			{
				"box": {
					"id": "obj-2",
					"maxclass": "comment",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						20.0,
						38.0,
						749.0,
						36.0
					],
					"text": "Every object needs the vendor's device library, kelvane22.dll, where Windows finds it: see the package's README. Without hardware, the README tells how to try the help patches with the simulated devices of the folder simulated-devices."
				}
			},
			{
				"box": {
					"id": "obj-3",
					"maxclass": "comment",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						20.0,
						88.0,
						243.0,
						22.0
					],
					"text": "Inputs and outputs:"
				}
			},
			{
				"box": {
					"hint": "Measure a voltage",
					"id": "obj-4",
					"maxclass": "message",
					"numinlets": 2,
					"numoutlets": 1,
					"outlettype": [
						""
					],
					"patching_rect": [
						20.0,
						114.0,
						121.0,
						22.0
					],
					"text": "KelvaneVoltageInput"
				}
			},
			{
				"box": {
					"id": "obj-5",
					"maxclass": "newobj",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						20.0,
						194.0,
						139.0,
						22.0
					],
					"text": "s kelvane-overview-help"
				}
			},
			{
				"box": {
					"id": "obj-6",
					"maxclass": "comment",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						273.0,
						88.0,
						243.0,
						50.0
					],
					"text": "Each name goes to pcontrol as \"help NAME\", which opens that object's help patch."
				}
			},
			{
				"box": {
					"id": "obj-7",
					"maxclass": "newobj",
					"numinlets": 0,
					"numoutlets": 1,
					"outlettype": [
						""
					],
					"patching_rect": [
						273.0,
						142.0,
						137.0,
						22.0
					],
					"text": "r kelvane-overview-help"
				}
			},
			{
				"box": {
					"id": "obj-8",
					"maxclass": "newobj",
					"numinlets": 2,
					"numoutlets": 1,
					"outlettype": [
						""
					],
					"patching_rect": [
						273.0,
						176.0,
						81.0,
						22.0
					],
					"text": "prepend help"
				}
			},
			{
				"box": {
					"id": "obj-9",
					"maxclass": "newobj",
					"numinlets": 1,
					"numoutlets": 1,
					"outlettype": [
						""
					],
					"patching_rect": [
						273.0,
						210.0,
						53.0,
						22.0
					],
					"text": "pcontrol"
				}
			},
			{
				"box": {
					"hint": "Measure a voltage",
					"id": "obj-90",
					"maxclass": "message",
					"numinlets": 2,
					"numoutlets": 1,
					"outlettype": [
						""
					],
					"patching_rect": [
						28.0,
						140.0,
						121,
						22.0
					],
					"text": "KelvaneVoltageInput"
				}
			},
			{
				"box": {
					"hint": "Measure a voltage",
					"id": "obj-91",
					"maxclass": "message",
					"numinlets": 2,
					"numoutlets": 1,
					"outlettype": [
						""
					],
					"patching_rect": [
						36.0,
						166.0,
						114,
						22.0
					],
					"text": "KelvaneVoltagInput"
				}
			}
		],
		"classnamespace": "box",
		"fileversion": 1,
		"lines": [
			{
				"patchline": {
					"destination": [
						"obj-5",
						0
					],
					"source": [
						"obj-4",
						0
					]
				}
			},
			{
				"patchline": {
					"destination": [
						"obj-8",
						0
					],
					"source": [
						"obj-7",
						0
					]
				}
			},
			{
				"patchline": {
					"destination": [
						"obj-9",
						0
					],
					"source": [
						"obj-8",
						0
					]
				}
			},
			{
				"patchline": {
					"source": [
						"obj-90",
						0
					],
					"destination": [
						"obj-5",
						0
					]
				}
			},
			{
				"patchline": {
					"source": [
						"obj-91",
						0
					],
					"destination": [
						"obj-5",
						0
					]
				}
			}
		],
		"rect": [
			100,
			100,
			800.0,
			600.0
		]
	}
}
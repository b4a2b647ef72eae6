-- Run three times: the current user local with joypads not handled ("local"), then with joypads
-- handled and a Wiimote connected ("wiimote"), then the same user made remote ("remote"). The test
-- reads the device after each run.
function Tester.onRun ( sPhase )
	local u = application.getCurrentUser ( )
	local h = test.handle ( 999 )
	local rows
	if sPhase == "local" then
		rows = {
			test.row ( input.setJoypadVibrationsMagnitude, { u, 0, 3 } ),
			test.row ( input.setJoypadVibrationsMagnitude, { u, 1, -7 } ),
			test.row ( input.setJoypadVibrationsMagnitude, { u, 2, "abc" } ),
			-- 259 keeps its low 8 bits: joypad 3.
			test.row ( input.setJoypadVibrationsMagnitude, { u, 259.8, 0.25 } ),
			test.row ( input.getJoypadType, { u, 0 }, input.kJoypadTypeNone ),
			test.row ( input.enableMultiTouch, { u, true }, false ),
			test.row ( input.enableMultiTouch, { u, false }, true ),
			test.row ( input.enableVirtualMouse, { u, true }, true ),
			test.row ( input.setVirtualMousePosition, { u, 0.25, "-0.5" } ),
			test.row ( input.setVirtualMouseButtonDown, { u, 33, true } ),
			test.row ( input.setVirtualMouseButtonDown, { u, 2, true } ),
			test.row ( input.setVirtualMouseButtonDown, { u, 2.9, false } ),
			-- 8 and 40 (8 after the modulo) change nothing.
			test.row ( input.setVirtualMouseButtonDown, { u, 8, true } ),
			test.row ( input.setVirtualMouseButtonDown, { u, 40, true } ),
			test.row ( input.bindEvent, { h, input.kEventTypeOnKeyboardKeyDown, input.kKeyUp, input.kCurrentUser, "Player" } ),
			-- An invalid user gets nothing.
			test.row ( input.getJoypadType, { h, 0 }, 0 ),
			test.row ( input.enableMultiTouch, { h, false }, false ),
			test.row ( input.enableVirtualMouse, { h, false }, false ),
		}
	elseif sPhase == "wiimote" then
		rows = {
			test.row ( input.getJoypadType, { u, 0 }, input.kJoypadTypeWiimote ),
			-- The Wiimote is joypad 0 alone.
			test.row ( input.getJoypadType, { u, 3 }, input.kJoypadTypeNone ),
			test.row ( input.getJoypadType, { u, 4 }, input.kJoypadTypeNone ),
			-- The test turned both sensors off first and reads them back on: joypad 1, and 257
			-- (joypad 1 by its low 8 bits), turn nothing off.
			test.row ( input.enableJoypadMotionSensors, { u, 0, true } ),
			test.row ( input.enableJoypadMotionSensors, { u, 1, false } ),
			test.row ( input.enableJoypadIRMotionSensors, { u, 0, true } ),
			test.row ( input.enableJoypadIRMotionSensors, { u, 257, false } ),
		}
	else
		rows = {
			test.row ( input.setJoypadVibrationsMagnitude, { u, 0, 1 } ),
			test.row ( input.getJoypadType, { u, 0 }, 0 ),
			test.row ( input.enableJoypadMotionSensors, { u, 0, true } ),
			test.row ( input.enableMultiTouch, { u, false }, false ),
			test.row ( input.enableVirtualMouse, { u, false }, false ),
			test.row ( input.setVirtualMousePosition, { u, 1, 1 } ),
			test.row ( input.setVirtualMouseButtonDown, { u, 0, true } ),
			-- The mapping still goes to the current user's tree.
			test.row ( input.bindEvent, { u, 1, 0, input.kCurrentUserMainCamera, "Camera" } ),
		}
	end
	test.run ( rows )
	test.done ( )
end

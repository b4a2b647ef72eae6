-- Run twice: first with the user local ("local"), which sets the scene up: "nap" running, "centre"
-- in the middle and focused; then with the same user made remote ("remote"), when the operations on
-- all actions and the queries leave the user's interface alone and answer nothing.
function Tester.onRun ( sPhase )
	local u = application.getCurrentUser ( )
	if sPhase == "local" then
		local a = hud.newAction ( u, "nap" )
		hud.beginActionCommand ( a, hud.kCommandTypeSleep )
		hud.pushActionCommandArgument ( a, 60000 )
		hud.endActionCommand ( a )
		local centre = hud.newComponent ( u, hud.kComponentTypeButton, "centre" )
		hud.setComponentPosition ( centre, 50, 50 )
		hud.setComponentSize ( centre, 20, 20 )
		test.run ( {
			test.row ( hud.callAction, { u, "nap" }, true ),
			test.row ( hud.setFocus, { centre }, true ),
			test.row ( hud.getComponentAtPoint, { u, 50, 50 }, test.any ( "userdata" ) ),
			test.row ( hud.getFocusedComponent, { u }, test.any ( "userdata" ) ),
		} )
	else
		test.run ( {
			test.row ( hud.pauseAllActions, { u } ),
			test.row ( hud.isActionPaused, { u, "nap" }, false ),
			test.row ( hud.stopAllActions, { u } ),
			test.row ( hud.isActionRunning, { u, "nap" }, true ),
			test.row ( hud.getComponentAtPoint, { u, 50, 50 }, nil ),
			test.row ( hud.getFocusedComponent, { u }, nil ),
			test.row ( hud.getUnderCursorComponent, { u }, nil ),
			test.row ( hud.getUnderCursorListItem, { u }, nil ),
		} )
	end
	test.done ( )
end

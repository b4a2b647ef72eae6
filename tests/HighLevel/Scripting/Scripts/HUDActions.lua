function Tester.onInit ( )
	-- "sleep", "nap" and "doze" sleep a minute once called; "six" is empty. The test reads the call
	-- arguments, the timer, the modal stack and the default actions the script leaves.
	local u = application.getCurrentUser ( )
	local bad = test.handle ( 9999 )
	local sleeper = function ( sTag )
		local a = hud.newAction ( u, sTag )
		hud.beginActionCommand ( a, hud.kCommandTypeSleep )
		hud.pushActionCommandArgument ( a, 60000 )
		hud.endActionCommand ( a )
		return a
	end
	local sleep = sleeper ( "sleep" )
	local nap = sleeper ( "nap" )
	sleeper ( "doze" )
	local six = hud.newAction ( u, "six" )
	local centre = hud.newComponent ( u, hud.kComponentTypeButton, "centre" )
	hud.setComponentPosition ( centre, 50, 50 )
	hud.setComponentSize ( centre, 20, 20 )
	local corner = hud.newComponent ( u, hud.kComponentTypeLabel, "corner" )
	hud.setComponentPosition ( corner, 10, 10 )
	hud.setComponentSize ( corner, 10, 10 )
	local t = hud.newTimer ( u )
	local tagAt = function ( x, y )
		local h = hud.getComponentAtPoint ( u, x, y )
		return h and hud.getComponentTag ( h )
	end
	local focusedTag = function ( )
		local h = hud.getFocusedComponent ( u )
		return h and hud.getComponentTag ( h )
	end
	local rows = {
		-- A handle is no call argument: skipped with one warning, "x" takes the next slot.
		test.row ( hud.callAction, { u, "sleep", 1, centre, "x" }, true ),
		test.row ( hud.isActionRunning, { u, "sleep" }, true ),
		-- Running: refused, its arguments kept.
		test.row ( hud.callAction, { u, "sleep", false, 2 }, false ),
		-- Six values, four slots.
		test.row ( hud.callAction, { u, "six", 1, 2, "three", true, 5, 6 }, true ),
		test.row ( hud.callAction, { u, "none" }, false ),
		-- Pausing and resuming a running action; an action paused and then stopped is not paused.
		test.row ( hud.isActionPaused, { u, "sleep" }, false ),
		test.row ( hud.pauseAction, { u, "sleep" } ),
		test.row ( hud.isActionPaused, { u, "sleep" }, true ),
		test.row ( hud.resumeAction, { u, "sleep" } ),
		test.row ( hud.isActionPaused, { u, "sleep" }, false ),
		test.row ( hud.pauseAction, { u, "sleep" } ),
		test.row ( hud.stopAction, { u, "sleep" } ),
		test.row ( hud.isActionRunning, { u, "sleep" }, false ),
		test.row ( hud.isActionPaused, { u, "sleep" }, false ),
		-- Each of the six by a tag that names nothing warns once.
		test.row ( hud.stopAction, { u, "none" } ),
		test.row ( hud.pauseAction, { u, "none" } ),
		test.row ( hud.resumeAction, { u, "none" } ),
		test.row ( hud.isActionRunning, { u, "none" }, false ),
		test.row ( hud.isActionPaused, { u, "none" }, false ),
		-- All actions of a local user; a handle that names no user changes nothing.
		test.row ( hud.callAction, { u, "nap" }, true ),
		test.row ( hud.callAction, { u, "doze" }, true ),
		test.row ( hud.pauseAllActions, { bad } ),
		test.row ( hud.isActionPaused, { u, "nap" }, false ),
		test.row ( hud.pauseAllActions, { u } ),
		test.row ( hud.isActionPaused, { u, "nap" }, true ),
		test.row ( hud.isActionPaused, { u, "doze" }, true ),
		test.row ( hud.resumeAllActions, { u } ),
		test.row ( hud.isActionPaused, { u, "doze" }, false ),
		test.row ( hud.stopAllActions, { bad } ),
		test.row ( hud.isActionRunning, { u, "doze" }, true ),
		test.row ( hud.stopAllActions, { u } ),
		test.row ( hud.isActionRunning, { u, "doze" }, false ),
		test.row ( hud.isActionRunning, { u, "nap" }, false ),
		-- The point is in percent of the viewport: 50, 50 its middle.
		test.row ( tagAt, { 50, 50 }, "centre" ),
		test.row ( tagAt, { 10, 10 }, "corner" ),
		test.row ( hud.getComponentAtPoint, { u, 90, 90 }, nil ),
		test.row ( hud.getComponentAtPoint, { bad, 50, 50 }, nil ),
		-- Without input nothing is under the cursor.
		test.row ( hud.getUnderCursorComponent, { u }, nil ),
		test.row ( hud.getUnderCursorListItem, { u }, nil ),
		test.row ( hud.getUnderCursorComponent, { bad }, nil ),
		test.row ( hud.getFocusedComponent, { u }, nil ),
		test.row ( hud.setFocus, { centre }, true ),
		test.row ( focusedTag, { }, "centre" ),
		test.row ( hud.getFocusedComponent, { bad }, nil ),
		-- Modal mode: once per component.
		test.row ( hud.enterModalMode, { centre }, true ),
		test.row ( hud.enterModalMode, { centre }, false ),
		test.row ( hud.enterModalMode, { bad }, false ),
		test.row ( hud.enterModalMode, { corner }, true ),
		test.row ( hud.leaveModalMode, { centre } ),
		test.row ( hud.leaveModalMode, { bad } ),
		test.row ( hud.leaveModalMode, { centre } ),
		-- Timers: the tick time as given; an action that names nothing keeps the timer's action.
		test.row ( hud.setTimerTickTime, { t, 0.25 } ),
		test.row ( hud.setTimerOnTickAction, { t, nap } ),
		test.row ( hud.setTimerOnTickAction, { t, bad } ),
		test.row ( hud.setTimerTickTime, { bad, 3 } ),
		test.row ( hud.setTimerOnTickAction, { bad, sleep } ),
		-- The old default click actions take their action as the first argument.
		test.row ( hud.setDefaultOnClickAction, { six } ),
		test.row ( hud.setDefaultOnClickedAction, { bad } ),
	}
	test.run ( rows )
	test.done ( )
end

function Tester.onEnterFrame ( )
	local u = application.getCurrentUser ( )
	local step = this.nStep ( )
	if ( step == 0 ) then
		this.nStep ( 1 )
		-- A list on the left half, from y 10 to 90, whose rows the test adds.
		local menu = hud.newComponent ( u, hud.kComponentTypeList, "menu" )
		hud.setComponentPosition ( menu, 25, 50 )
		hud.setComponentSize ( menu, 40, 80 )
		-- A timer of 0.1 s whose action writes "tick" in a label, started by an action: all three
		-- written by this script.
		local clock = hud.newComponent ( u, hud.kComponentTypeLabel, "clock" )
		hud.setComponentPosition ( clock, 75, 75 )
		hud.setComponentSize ( clock, 10, 10 )
		local tick = hud.newAction ( u, "tick" )
		hud.beginActionCommand ( tick, hud.kCommandTypeSetLabelText )
		hud.pushActionCommandArgument ( tick, clock )
		hud.pushActionCommandArgument ( tick, "tick" )
		hud.endActionCommand ( tick )
		local t = hud.newTimer ( u )
		hud.setTimerTickTime ( t, 0.1 )
		hud.setTimerOnTickAction ( t, tick )
		local start = hud.newAction ( u, "start" )
		hud.beginActionCommand ( start, hud.kCommandTypeStartTimer )
		hud.pushActionCommandArgument ( start, t )
		hud.endActionCommand ( start )
	elseif ( step == 1 and test.value ( "start" ) == "now" ) then
		this.nStep ( 2 )
		test.eq ( hud.callAction ( u, "start" ), true )
	end
	-- What the last input pass found under the cursor: the row the value "item" names (nil for
	-- none) of the component the value "under" names.
	if ( test.value ( "item" ) ) then
		test.eq ( hud.getUnderCursorListItem ( u ), tonumber ( test.value ( "item" ) ), "row" )
		local h = hud.getUnderCursorComponent ( u )
		test.eq ( h and hud.getComponentTag ( h ), test.value ( "under" ), "component" )
		test.done ( )
	end
end

function Tester.onEnterFrame ( )
	local u = application.getCurrentUser ( )
	local step = this.nStep ( )
	if ( step == 0 ) then
		this.nStep ( 1 )
		-- A slider across the lower half, 0 to 100, whose changes the label "moved" reports.
		local s = hud.newComponent ( u, hud.kComponentTypeSlider, "slider" )
		hud.setComponentPosition ( s, 50, 25 )
		hud.setComponentSize ( s, 50, 10 )
		hud.setComponentBackgroundColor ( s, 64, 64, 64, 255 )
		hud.setSliderRange ( s, 0, 100 )
		hud.setSliderValue ( s, 0 )
		local moved = hud.newComponent ( u, hud.kComponentTypeLabel, "moved" )
		hud.setComponentPosition ( moved, 25, 75 )
		hud.setComponentSize ( moved, 10, 10 )
		local onMoved = hud.newAction ( u, "onMoved" )
		hud.beginActionCommand ( onMoved, hud.kCommandTypeSetLabelText )
		hud.pushActionCommandArgument ( onMoved, moved )
		hud.pushActionCommandArgument ( onMoved, "moved" )
		hud.endActionCommand ( onMoved )
		hud.setSliderOnChangedAction ( s, onMoved )
	elseif ( step == 1 and test.value ( "slider" ) ) then
		-- The value the drag left, as the element holds it.
		this.nStep ( 2 )
		test.eq ( hud.getSliderValue ( hud.getComponent ( u, "slider" ) ), tonumber ( test.value ( "slider" ) ) )
		test.done ( )
	end
end

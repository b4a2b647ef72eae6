function Tester.onEnterFrame ( )
	local u = application.getCurrentUser ( )
	local step = this.nStep ( )
	if ( step == 0 ) then
		this.nStep ( 1 )
		local go = hud.newComponent ( u, hud.kComponentTypeButton, "go" )
		hud.setComponentPosition ( go, 25, 75 )
		hud.setComponentSize ( go, 30, 30 )
		hud.setComponentBackgroundColor ( go, 255, 0, 255, 255 )
		hud.setButtonText ( go, "go" )
		test.eq ( hud.setDefaultFont ( u, "Glyphs" ), true )
		hud.setDefaultTextShadowColor ( u, 255, 0, 0, 255 )
		test.eq ( hud.newTemplateInstance ( u, "Panel", "ui" ), true )
		hud.addComponentEventHandler ( go, hud.kEventTypeMouseEnter, hud.getAction ( u, "ui.hover" ) )
	elseif ( step == 1 and test.value ( "cursor" ) == "now" ) then
		this.nStep ( 2 )
		hud.setCursorPosition ( u, 0, 100 )
		test.done ( )
	end
end

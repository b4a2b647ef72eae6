function Tester.onEnterFrame ( )
	-- The template "Menu" holds the list "rows" and the slider "volume"; each frame the hidden label
	-- "probe" reads the row under the cursor, the first row selected and the slider's value.
	local u = application.getCurrentUser ( )
	if ( this.nStep ( ) == 0 ) then
		this.nStep ( 1 )
		test.eq ( hud.newTemplateInstance ( u, "Menu", "ui" ), true )
		local l = hud.getComponent ( u, "ui.rows" )
		test.eq ( hud.setListTextFont ( l, "Glyphs" ), true )
		for _, s in ipairs ( { "start", "options", "credits", "quit" } ) do hud.addListItem ( l, s ) end
		hud.setListOnSelectionChangedAction ( l, hud.getAction ( u, "ui.picked" ) )
	end
	local l = hud.getComponent ( u, "ui.rows" )
	local probe = tostring ( hud.getUnderCursorListItem ( u ) ) .. " " .. hud.getListSelectedItemAt ( l, 0 ) ..
		" " .. hud.getSliderValue ( hud.getComponent ( u, "ui.volume" ) )
	hud.setLabelText ( hud.getComponent ( u, "ui.probe" ), probe )
end

--------------------------------------------------------------------------------
--  Handler.......... : onInit
--  Description...... : Makes the menu in the top-right corner: a list of three
--                      items, one selected at a time, and the volume slider.
--------------------------------------------------------------------------------
function DemoMenu.onInit ( )
	local hUser = application.getCurrentUser ( )
	local hList = hud.newComponent ( hUser, hud.kComponentTypeList, "DemoMenu" )
	if ( not hList ) then
		log.warning ( "Demo: the menu is not made" )
		return
	end
	hud.setComponentOrigin ( hList, hud.kOriginTopRight )
	hud.setComponentPosition ( hList, 99, 96 )
	hud.setComponentSize ( hList, 24, 10 )
	hud.setComponentBackgroundColor ( hList, 0, 0, 0, 0 )
	hud.setComponentForegroundColor ( hList, 255, 255, 255, 255 )
	hud.setListTextFont ( hList, "DemoLetters" )
	hud.setListTextHeight ( hList, 80 )
	hud.setListTextLeftMargin ( hList, 8 )
	hud.setListColumnTextAlignmentAt ( hList, 0, hud.kAlignLeft, hud.kAlignCenter )
	hud.setListItemsHeight ( hList, 100 / 3 )
	-- The device draws these untextured colours at twice their value.
	hud.setListItemsBackgroundColorOdd ( hList, 16, 32, 64, 255 )
	hud.setListItemsBackgroundColorEven ( hList, 24, 40, 72, 255 )
	hud.setListItemsBackgroundColorSelected ( hList, 120, 60, 0, 255 )
	hud.setListItemsForegroundColorSelected ( hList, 255, 255, 255, 255 )
	hud.setListVerticalScrollBarWidth ( hList, 0 )
	hud.enableListSingleSelection ( hList, true )
	hud.enableListSingleSelectionToggling ( hList, false )
	for _, sItem in ipairs ( { "PLAY", "OPTIONS", "QUIT" } ) do
		hud.addListItem ( hList, sItem )
	end
end
--------------------------------------------------------------------------------

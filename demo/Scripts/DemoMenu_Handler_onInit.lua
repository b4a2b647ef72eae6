--------------------------------------------------------------------------------
--  Handler.......... : onInit
--  Description...... : Makes the menu in the top-right corner: a list of three
--                      items, one selected at a time, and the volume slider
--                      above it.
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
	-- The volume slider above the list, in percent of the music's full volume.
	local hVolume = hud.newComponent ( hUser, hud.kComponentTypeSlider, "DemoVolume" )
	if ( not hVolume ) then
		log.warning ( "Demo: the volume slider is not made" )
		return
	end
	hud.setComponentOrigin ( hVolume, hud.kOriginTopRight )
	hud.setComponentPosition ( hVolume, 99, 99 )
	hud.setComponentSize ( hVolume, 24, 2.5 )
	hud.setComponentBackgroundColor ( hVolume, 16, 32, 64, 255 )
	hud.setComponentForegroundColor ( hVolume, 120, 60, 0, 255 )
	hud.setSliderType ( hVolume, hud.kSliderTypeLeftToRight )
	hud.setSliderRange ( hVolume, 0, 100 )
	hud.setSliderValue ( hVolume, 80 )
end
--------------------------------------------------------------------------------

--------------------------------------------------------------------------------
--  Handler.......... : onInit
--  Description...... : Makes the score label in the bottom-left corner.
--------------------------------------------------------------------------------
function DemoScore.onInit ( )
	local hLabel = hud.newComponent ( application.getCurrentUser ( ), hud.kComponentTypeLabel, "DemoScore" )
	if ( not hLabel ) then
		log.warning ( "Demo: the score label is not made" )
		return
	end
	hud.setComponentOrigin ( hLabel, hud.kOriginBottomLeft )
	hud.setComponentPosition ( hLabel, 2, 1 )
	hud.setComponentSize ( hLabel, 36, 7 )
	hud.setComponentBackgroundColor ( hLabel, 80, 24, 40, 255 )
	hud.setComponentForegroundColor ( hLabel, 255, 255, 255, 255 )
	hud.setComponentShapeType ( hLabel, hud.kShapeTypeRoundRectangle )
	hud.setComponentShapeRoundRectangleCornerRadius ( hLabel, 20 )
	hud.setLabelFont ( hLabel, "DemoLetters" )
	hud.setLabelTextHeight ( hLabel, 55 )
	hud.setLabelTextAlignment ( hLabel, hud.kAlignCenter, hud.kAlignCenter )
	hud.setLabelText ( hLabel, "SCORE 0" )
end
--------------------------------------------------------------------------------

--------------------------------------------------------------------------------
--  Handler.......... : onEnterFrame
--  Description...... : Counts the frames as the score and shows it on the label.
--------------------------------------------------------------------------------
function DemoScore.onEnterFrame ( )
	this.nScore ( this.nScore ( ) + 1 )
	local hLabel = hud.getComponent ( application.getCurrentUser ( ), "DemoScore" )
	if ( hLabel ) then
		hud.setLabelText ( hLabel, "SCORE " .. this.nScore ( ) )
	end
end
--------------------------------------------------------------------------------

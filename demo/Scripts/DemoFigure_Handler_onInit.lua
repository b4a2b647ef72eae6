--------------------------------------------------------------------------------
--  Handler.......... : onInit
--  Description...... : Plays the bank's first clip once, from its start: the
--                      character raises its arm and keeps it up.
--------------------------------------------------------------------------------
function DemoFigure.onInit ( )
	local hObject = this.getObject ( )
	animation.changeClip ( hObject, 0, 0 )
	animation.setPlaybackMode ( hObject, 0, animation.kPlaybackModeOnce )
	animation.setPlaybackSpeed ( hObject, 0, 30 )
	animation.setPlaybackLevel ( hObject, 0, 1 )
	animation.setPlaybackCursor ( hObject, 0, 0 )
	log.message ( "Demo: the character raises its arm" )
end
--------------------------------------------------------------------------------

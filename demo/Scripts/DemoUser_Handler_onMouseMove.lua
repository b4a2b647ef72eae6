--------------------------------------------------------------------------------
--  Handler.......... : onMouseMove
--  Description...... : While turning, a move across the whole window (2 units) turns
--                      the camera by 180 degrees: left and right about the vertical,
--                      up and down about its own horizontal axis.
--------------------------------------------------------------------------------
function DemoUser.onMouseMove ( nPointX, nPointY, nDeltaX, nDeltaY, nRayPntX, nRayPntY, nRayPntZ, nRayDirX, nRayDirY, nRayDirZ )
	log.message ( "Demo: mouse move ", nDeltaX, " ", nDeltaY )
	if ( this.bTurning ( ) ) then
		local hCamera = application.getCurrentUserActiveCamera ( )
		if ( hCamera ) then
			object.rotate ( hCamera, 0, -90 * nDeltaX, 0, object.kGlobalSpace )
			object.rotate ( hCamera, 90 * nDeltaY, 0, 0, object.kLocalSpace )
		end
	end
end
--------------------------------------------------------------------------------

--------------------------------------------------------------------------------
--  Handler.......... : onMouseButtonDown
--  Description...... : The right button (1) held turns the camera with the mouse.
--------------------------------------------------------------------------------
function DemoUser.onMouseButtonDown ( nButton, nPointX, nPointY, nRayPntX, nRayPntY, nRayPntZ, nRayDirX, nRayDirY, nRayDirZ )
	log.message ( "Demo: button down ", nButton )
	if ( nButton == 1 ) then
		this.bTurning ( true )
	end
end
--------------------------------------------------------------------------------

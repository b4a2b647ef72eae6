--------------------------------------------------------------------------------
--  Handler.......... : onMouseButtonUp
--------------------------------------------------------------------------------
function DemoUser.onMouseButtonUp ( nButton, nPointX, nPointY, nRayPntX, nRayPntY, nRayPntZ, nRayDirX, nRayDirY, nRayDirZ )
	log.message ( "Demo: button up ", nButton )
	if ( nButton == 1 ) then
		this.bTurning ( false )
	end
end
--------------------------------------------------------------------------------

--------------------------------------------------------------------------------
--  Handler.......... : onEnterFrame
--  Description...... : Walks the camera at 3 units a second along the ground:
--                      forward is where it looks, turned level, and sideways its
--                      own right, so that looking down does not sink it into
--                      the floor.
--------------------------------------------------------------------------------
function DemoUser.onEnterFrame ( )
	local nForward = this.nForward ( )
	local nSideways = this.nSideways ( )
	if ( nForward ~= 0 or nSideways ~= 0 ) then
		local hCamera = application.getCurrentUserActiveCamera ( )
		if ( hCamera ) then
			local nStep = 3 * application.getLastFrameTime ( )
			-- The camera turns about the vertical and pitches about its own right axis, so that axis
			-- stays level; ahead on the ground is that axis turned a quarter to the left.
			local nRightX, nRightY, nRightZ = object.getXAxis ( hCamera, object.kGlobalSpace )
			nRightX, nRightY, nRightZ = math.vectorNormalize ( nRightX, 0, nRightZ )
			local nMoveX = ( nSideways * nRightX + nForward * nRightZ ) * nStep
			local nMoveZ = ( nSideways * nRightZ - nForward * nRightX ) * nStep
			object.translate ( hCamera, nMoveX, 0, nMoveZ, object.kGlobalSpace )
		end
	end
end
--------------------------------------------------------------------------------

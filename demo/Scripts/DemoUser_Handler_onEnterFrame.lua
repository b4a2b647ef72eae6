--------------------------------------------------------------------------------
--  Handler.......... : onEnterFrame
--  Description...... : Moves the camera at 3 units a second along its own axes.
--------------------------------------------------------------------------------
function DemoUser.onEnterFrame ( )
	local nForward = this.nForward ( )
	local nSideways = this.nSideways ( )
	if ( nForward ~= 0 or nSideways ~= 0 ) then
		local hCamera = application.getCurrentUserActiveCamera ( )
		if ( hCamera ) then
			local nStep = 3 * application.getLastFrameTime ( )
			object.translate ( hCamera, nSideways * nStep, 0, -nForward * nStep, object.kLocalSpace )
		end
	end
end
--------------------------------------------------------------------------------

--------------------------------------------------------------------------------
--  Handler.......... : onEnterFrame
--  Description...... : On the first frame, stands the walker on its nearest node
--                      of the scene's navigation graph and sends it to the node
--                      nearest the marker DemoWalkTarget; the controller walks it
--                      there along the graph and stops.
--------------------------------------------------------------------------------
function DemoWalker.onEnterFrame ( )
	if ( this.bSent ( ) ) then
		return
	end
	local hObject = this.getObject ( )
	local hTarget = application.getCurrentUserSceneTaggedObject ( "DemoWalkTarget" )
	if ( hTarget and navigation.setNearestNode ( hObject, hObject ) ) then
		navigation.setSpeedLimit ( hObject, this.nSpeed ( ) )
		navigation.setAcceleration ( hObject, 4 )
		if ( navigation.setNearestTargetNode ( hObject, hTarget ) ) then
			log.message ( "Demo: the walker sets off" )
		end
	end
	this.bSent ( true )
end
--------------------------------------------------------------------------------

--------------------------------------------------------------------------------
--  Handler.......... : onEnterFrame
--  Description...... : Turns the model's object about the vertical.
--------------------------------------------------------------------------------
function DemoSpin.onEnterFrame ( )
	object.rotate ( this.getObject ( ), 0, this.nDegreesPerSecond ( ) * application.getLastFrameTime ( ), 0, object.kGlobalSpace )
end
--------------------------------------------------------------------------------

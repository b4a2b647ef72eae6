function Tester.onEnterFrame ( )
	if sweep.run ( application.getCurrentUser ( ), this.tSweep ( ), this.htSweep ( ), this.xSweep ( ) ) then
		test.done ( )
	end
end
